// The Android project's names must agree across its parts: the Java classes, the
// manifest, the Gradle and CMake files and the C++ library, which looks the host up
// by name at run time. A rename on one side alone fails here, not on a phone.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "android/jni_bridge.h"
#include "assets/manifest.h"
#include "file_text.h"

namespace fs = std::filesystem;

namespace {
const fs::path kRoot = WB_SOURCE_DIR;
const fs::path kHost = kRoot / "android-host";
const fs::path kJava = kHost / "app/src/main/java";

// The first capture of re in text, or "".
std::string grab(const std::string& text, const std::string& re) {
    std::smatch m;
    return std::regex_search(text, m, std::regex(re)) ? m[1].str() : "";
}
std::string dotted(std::string s) {
    std::replace(s.begin(), s.end(), '/', '.');
    return s;
}
const std::string kPackagePath = std::string(jni_names::kHelperClass).substr(0, std::string(jni_names::kHelperClass).rfind('/'));
const std::string kPackage = dotted(kPackagePath);
}  // namespace

TEST(AndroidProject, HelperClassAndNativeFunctionAgreeWithTheLibrary) {
    const fs::path helper = kJava / (std::string(jni_names::kHelperClass) + ".java");
    ASSERT_TRUE(fs::exists(helper)) << helper;
    const std::string java = slurp(helper);
    EXPECT_EQ(grab(java, R"(package\s+([\w.]+)\s*;)"), kPackage);
    const std::string cls = std::string(jni_names::kHelperClass).substr(kPackagePath.size() + 1);
    EXPECT_NE(java.find("public final class " + cls + " "), std::string::npos);
    // The signatures the library asks for: (Ljava/lang/String;)V, ()V, and the native one.
    EXPECT_TRUE(std::regex_search(java, std::regex(std::string(R"(public static void )") + jni_names::kReceive +
                                                   R"(\(String \w+\))")));
    EXPECT_TRUE(std::regex_search(java, std::regex(std::string(R"(public static void )") + jni_names::kDeliver +
                                                   R"(\(\))")));
    EXPECT_TRUE(std::regex_search(java, std::regex(R"(public static native void CPPNativeCallHandler\(String \w+\))")));

    // JNI's name for the native method (no '_' in the names, so nothing to escape).
    ASSERT_EQ(std::string(jni_names::kHelperClass).find('_'), std::string::npos);
    std::string symbol = "Java_" + std::string(jni_names::kHelperClass) + "_CPPNativeCallHandler";
    std::replace(symbol.begin(), symbol.end(), '/', '_');
    EXPECT_NE(slurp(kRoot / "src/android/jni_bridge.cpp").find(symbol + "("), std::string::npos) << symbol;
#ifdef WB_JNI_EXPORTS_LIB
    void* lib = dlopen(WB_JNI_EXPORTS_LIB, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    EXPECT_NE(dlsym(lib, symbol.c_str()), nullptr) << symbol << " is not exported";
    EXPECT_NE(dlsym(lib, "JNI_OnLoad"), nullptr);
    dlclose(lib);
#endif
    // Every native method the library exports for the class is declared there, and back.
    const std::string bridge = slurp(kRoot / "src/android/jni_bridge.cpp");
    const std::string prefix = symbol.substr(0, symbol.size() - std::string("CPPNativeCallHandler").size());
    std::set<std::string> exported, declared;
    const std::regex exportRe(prefix + R"((\w+)\()");
    for (auto it = std::sregex_iterator(bridge.begin(), bridge.end(), exportRe); it != std::sregex_iterator(); ++it)
        exported.insert((*it)[1].str());
    const std::regex nativeRe(R"(public static native \w+ (\w+)\()");
    for (auto it = std::sregex_iterator(java.begin(), java.end(), nativeRe); it != std::sregex_iterator(); ++it)
        declared.insert((*it)[1].str());
    EXPECT_EQ(exported, declared);
    EXPECT_TRUE(exported.count("CPPNativeCallHandler"));
#ifdef WB_JNI_EXPORTS_LIB
    if (void* lib = dlopen(WB_JNI_EXPORTS_LIB, RTLD_NOW | RTLD_LOCAL)) {
        for (const std::string& m : exported) EXPECT_NE(dlsym(lib, (prefix + m).c_str()), nullptr) << m;
        dlclose(lib);
    }
#endif
    // R8 must leave the class and its methods as they are named.
    EXPECT_NE(slurp(kHost / "app/proguard-rules.pro").find("-keep class " + dotted(jni_names::kHelperClass) + " { *; }"),
              std::string::npos);
}

TEST(AndroidProject, ManifestGradleActivityAndNativeBuildAgree) {
    const std::string manifest = slurp(kHost / "app/src/main/AndroidManifest.xml");
    const std::string gradle = slurp(kHost / "app/build.gradle");
    const std::string cmake = slurp(kHost / "app/jni/CMakeLists.txt");
    ASSERT_FALSE(manifest.empty());
    ASSERT_FALSE(gradle.empty());
    ASSERT_FALSE(cmake.empty());

    EXPECT_EQ(grab(gradle, R"(namespace\s+"([^"]+)\")"), kPackage);
    EXPECT_EQ(grab(gradle, R"(applicationId\s+"([^"]+)\")"), "com.mellowickstudio.Wobblebee");

    // The launcher activity: a class of the package, SDL's activity underneath, landscape.
    const std::string activity = grab(manifest, R"(<activity\s+android:name="([^"]+)\")");
    ASSERT_EQ(activity.rfind(kPackage + ".", 0), 0u) << activity;
    const std::string activityName = activity.substr(kPackage.size() + 1);
    const std::string activityJava = slurp(kJava / kPackagePath / (activityName + ".java"));
    ASSERT_FALSE(activityJava.empty()) << activity;
    EXPECT_NE(activityJava.find("class " + activityName + " extends SDLActivity"), std::string::npos);
    EXPECT_NE(manifest.find("android.intent.category.LAUNCHER"), std::string::npos);
    EXPECT_NE(grab(manifest, R"(android:screenOrientation="([^"]+)\")").find("andscape"), std::string::npos);

    // The game's library: loaded by the activity, built by the project's CMake, and asked
    // for by Gradle; SDL's own library is loaded before it.
    const std::string lib = grab(activityJava, R"(GAME_LIBRARY\s*=\s*"([^"]+)\")");
    ASSERT_FALSE(lib.empty());
    EXPECT_NE(activityJava.find("{\"SDL2\", GAME_LIBRARY}"), std::string::npos);
    EXPECT_NE(cmake.find("add_library(" + lib + " SHARED"), std::string::npos) << lib;
    EXPECT_NE(gradle.find("targets \"" + lib + "\", \"SDL2\""), std::string::npos);
    EXPECT_EQ(grab(gradle, R"(cmake \{\s*path\s+"([^"]+)\")"), "jni/CMakeLists.txt");
    for (const char* abi : {"arm64-v8a", "armeabi-v7a", "x86_64"}) EXPECT_NE(gradle.find('"' + std::string(abi) + '"'), std::string::npos) << abi;
    // SDL's activity runs SDL_main: the Android entry point and the bridge are in the library.
    EXPECT_NE(cmake.find("src/android/android_main.cpp"), std::string::npos);
    EXPECT_NE(cmake.find("src/android/jni_bridge.cpp"), std::string::npos);
    const std::string entry = slurp(kRoot / "src/android/android_main.cpp");
    EXPECT_NE(entry.find("#include <SDL_main.h>"), std::string::npos);
    EXPECT_NE(entry.find("int main(int argc, char** argv)"), std::string::npos);
    EXPECT_NE(entry.find("installReplyPump()"), std::string::npos);

    // Both flavours build: each has its own ads factory.
    for (const char* flavour : {"ads", "noads"}) {
        EXPECT_TRUE(std::regex_search(gradle, std::regex(std::string(R"(\s)") + flavour + R"( \{)"))) << flavour;
        EXPECT_TRUE(fs::exists(kHost / "app/src" / flavour / "java" / kPackagePath / "AdsFactory.java")) << flavour;
    }
    // The shared assets folder is the repository's.
    EXPECT_NE(gradle.find("assets.srcDirs = [\"${gameRoot}/assets\"]"), std::string::npos);
}

TEST(AndroidProject, EveryAssetFolderIsUnpackedOnThePhone) {
    const std::string unpacker = slurp(kJava / kPackagePath / "AssetCopy.java");
    const std::string list = grab(unpacker, R"(FOLDERS\s*=\s*\{([^}]*)\})");
    ASSERT_FALSE(list.empty());
    std::set<std::string> unpacked;
    const std::regex item("\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), item); it != std::sregex_iterator(); ++it)
        unpacked.insert((*it)[1].str());
    for (const auto& entry : fs::directory_iterator(kRoot / "assets"))
        if (entry.is_directory()) {
            EXPECT_TRUE(unpacked.count(entry.path().filename().string())) << entry.path();
        }
    for (const std::string& p : assets::searchPaths()) EXPECT_TRUE(unpacked.count(p)) << p;
}

TEST(AndroidProject, PinnedLibrariesAreWrittenDownOnceAndAllUsed) {
    std::ifstream in(kHost / "third_party.txt");
    ASSERT_TRUE(in);
    const std::string cmake = slurp(kHost / "app/jni/CMakeLists.txt");
    std::set<std::string> names, files;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        std::string name, version, url, sha, extra;
        f >> name >> version >> url >> sha;
        SCOPED_TRACE(line);
        EXPECT_FALSE(f >> extra);
        EXPECT_TRUE(std::regex_match(sha, std::regex("[0-9a-f]{64}")));
        EXPECT_EQ(url.rfind("https://", 0), 0u);
        const std::string file = url.substr(url.rfind('/') + 1);
        EXPECT_TRUE(files.insert(file).second);
        EXPECT_TRUE(names.insert(name).second);
        // The archive is the version written down (SQLite spells 3.46.1 as 3460100).
        std::string spelled = version;
        int a = 0, b = 0, c = 0;
        if (name == "sqlite" && sscanf(version.c_str(), "%d.%d.%d", &a, &b, &c) == 3)
            spelled = std::to_string(a * 1000000 + b * 10000 + c * 100);
        EXPECT_NE(file.find(spelled), std::string::npos) << file << " vs " << version;
        EXPECT_NE(cmake.find("${TP}/" + name), std::string::npos) << name << " is fetched but not built";
    }
    EXPECT_EQ(names, (std::set<std::string>{"SDL2", "SDL2_image", "SDL2_mixer", "mbedtls", "curl", "sqlite", "jansson",
                                            "pugixml", "libdeflate"}));
}

// What a store upload and a first start on a current phone need from the project's own
// files: the SDK level the store asks for with a plugin and a Gradle that know it, no
// advertising id in a children's app, backups without what the app makes again, and
// 16 KB pages on every shared library.
TEST(AndroidProject, StoreLevelAdvertisingIdBackupsAndPageSize) {
    const std::string gradle = slurp(kHost / "app/build.gradle");
    const std::string rootGradle = slurp(kHost / "build.gradle");
    const std::string script = slurp(kHost / "build-apk.sh");
    const std::string manifest = slurp(kHost / "app/src/main/AndroidManifest.xml");
    const std::string cmake = slurp(kHost / "app/jni/CMakeLists.txt");
    auto version = [](const std::string& v) {
        int a = 0, b = 0, c = 0;
        sscanf(v.c_str(), "%d.%d.%d", &a, &b, &c);
        return a * 10000 + b * 100 + c;
    };
    // The oldest plugin that supports each level, and the oldest Gradle that plugin runs on
    // (the plugin's compatibility table).
    struct Level {
        int api;
        const char *plugin, *gradle;
    };
    const Level levels[] = {{34, "8.1.1", "8.0.0"}, {35, "8.6.0", "8.7.0"}, {36, "8.9.1", "8.11.1"}};
    const int compileSdk = std::atoi(grab(gradle, R"re(compileSdk\s+(\d+))re").c_str());
    const int targetSdk = std::atoi(grab(gradle, R"re(targetSdk\s+(\d+))re").c_str());
    EXPECT_GE(targetSdk, 35) << "the store takes no update below 35";
    EXPECT_EQ(compileSdk, targetSdk);
    const std::string plugin = grab(rootGradle, R"re(com\.android\.application"\s+version\s+"([\d.]+)")re");
    const std::string pinnedGradle = grab(script, R"re(GRADLE_VERSION=([\d.]+))re");
    ASSERT_FALSE(plugin.empty());
    ASSERT_FALSE(pinnedGradle.empty());
    bool known = false;
    for (const Level& l : levels) {
        if (l.api != compileSdk) continue;
        known = true;
        EXPECT_GE(version(plugin), version(l.plugin)) << "plugin " << plugin << " for API " << l.api;
        EXPECT_GE(version(pinnedGradle), version(l.gradle)) << "Gradle " << pinnedGradle << " for plugin " << plugin;
    }
    EXPECT_TRUE(known) << "API " << compileSdk << " is not in the table";

    // The advertising id that the ads library brings is taken out of the merged manifest.
    EXPECT_NE(manifest.find("xmlns:tools=\"http://schemas.android.com/tools\""), std::string::npos);
    EXPECT_TRUE(std::regex_search(manifest, std::regex(R"re(<uses-permission\s+android:name="com\.google\.android\.gms\.permission\.AD_ID"\s+tools:node="remove")re")));

    // Backups (both rule files, every section): the unpacked assets, their staging folder
    // and the promotion's downloads stay out; the store and the photo stay in.
    const std::string activity = slurp(kJava / kPackagePath / "WobblebeeActivity.java");
    const std::string unpacker = slurp(kJava / kPackagePath / "AssetUnpacker.java");
    const std::string copier = slurp(kJava / kPackagePath / "AssetCopy.java");
    const std::string writable = grab(activity, R"re(DATA_FOLDER\s*=\s*"([^"]+)")re");
    const std::string assetsDir = grab(unpacker, R"re(FOLDER\s*=\s*"([^"]+)")re");
    const std::string staging = grab(copier, R"re(STAGING_SUFFIX\s*=\s*"([^"]+)")re");
    ASSERT_FALSE(writable.empty());
    ASSERT_FALSE(assetsDir.empty());
    ASSERT_FALSE(staging.empty());
    std::vector<std::string> out = {assetsDir + "/", assetsDir + staging + "/"};
    const std::string promotion = slurp(kRoot / "src/ads/Promotion.cpp");
    const std::regex download(R"re(downloadImageFromUrl\(\{[^}]*\}, \{"([^"]+)"\})re");
    int downloads = 0;
    for (auto it = std::sregex_iterator(promotion.begin(), promotion.end(), download); it != std::sregex_iterator(); ++it, ++downloads)
        out.push_back(writable + "/" + (*it)[1].str());
    EXPECT_EQ(downloads, 3);
    const std::string kept[] = {writable + "/store.db", writable + "/GalleryImageName.png", writable + "/"};
    const std::pair<const char*, const char*> rules[] = {{"fullBackupContent", "full-backup-content"},
                                                         {"dataExtractionRules", "cloud-backup"},
                                                         {"dataExtractionRules", "device-transfer"}};
    for (const auto& [attribute, section] : rules) {
        SCOPED_TRACE(section);
        const std::string name = grab(manifest, std::string("android:") + attribute + R"re(="@xml/(\w+)")re");
        ASSERT_FALSE(name.empty());
        const std::string xml = slurp(kHost / "app/src/main/res/xml" / (name + ".xml"));
        const std::string part = grab(xml, std::string("<") + section + R"re(>([\s\S]*?)</)re" + section + ">");
        ASSERT_FALSE(part.empty());
        for (const std::string& path : out)
            EXPECT_NE(part.find("<exclude domain=\"file\" path=\"" + path + "\" />"), std::string::npos) << path;
        for (const std::string& path : kept)
            EXPECT_EQ(part.find("path=\"" + path + "\""), std::string::npos) << path << " must stay in";
        EXPECT_EQ(part.find("<include"), std::string::npos) << "an include would leave everything else out";
    }

    // 16 KB pages for every shared library, SDL's included: set before SDL is added.
    const size_t flag = cmake.find("string(APPEND CMAKE_SHARED_LINKER_FLAGS \" -Wl,-z,max-page-size=16384\")");
    const size_t sdl = cmake.find("add_subdirectory(${TP}/SDL2 ");
    ASSERT_NE(flag, std::string::npos);
    ASSERT_NE(sdl, std::string::npos);
    EXPECT_LT(flag, sdl);
    // curl's export file would name mbedTLS, which is in no export set: CMake stops.
    const size_t exportOff = cmake.find("set(CURL_ENABLE_EXPORT_TARGET OFF CACHE BOOL \"\" FORCE)");
    ASSERT_NE(exportOff, std::string::npos);
    EXPECT_LT(exportOff, cmake.find("add_subdirectory(${TP}/curl "));
}

// Ad ids are build settings: the only ones in the tree are Google's published test ids,
// as the build's defaults.
TEST(AndroidProject, NoRealAdIdInTheTree) {
    const std::regex id(R"(ca-app-pub-(\d+)[~/]\d+)");
    int testIds = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kHost)) {
        if (!entry.is_regular_file() || entry.path().string().find("/build/") != std::string::npos) continue;
        const std::string text = slurp(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it) {
            EXPECT_EQ((*it)[1].str(), "3940256099942544") << entry.path() << ": " << (*it)[0].str();
            EXPECT_EQ(entry.path().filename(), "build.gradle") << entry.path();
            ++testIds;
        }
    }
    EXPECT_EQ(testIds, 3);  // app, banner, interstitial
}
