// The bridge through a real JVM: the host's Java class calls the exported native
// function and receives the game's answers in its static RecieveCppMessage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/store.h"

namespace fs = std::filesystem;

namespace {
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
int countOf(const std::string& hay, const std::string& needle) {
    int n = 0;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
    return n;
}
}  // namespace

TEST(JvmBridge, HostClassTalksToTheNativeLibrary) {
#if !defined(WB_JNI_LIB) || !defined(WB_JAVAC) || !defined(WB_JAVA)
    GTEST_SKIP() << "no JDK or JNI headers at configure time: the JVM bridge test was skipped "
                    "(install default-jdk-headless)";
#elif defined(WB_SANITIZED)
    GTEST_SKIP() << "a sanitizer-built library cannot be loaded into a plain JVM: skipped in this build";
#else
    fs::path dir = fs::temp_directory_path() / ("wbjvm-" + std::to_string(::getpid()));
    fs::create_directories(dir / "classes");
    const std::string src = WB_SOURCE_DIR;
    const std::string compile = std::string(WB_JAVAC) + " -d " + (dir / "classes").string() + " " + src +
                                "/android-host/src/com/mellowickstudio/Wobblebee/AndroidNDKHelper.java " + src +
                                "/tests/bridge/BridgeCheck.java 2> " + (dir / "javac.err").string();
    ASSERT_EQ(std::system(compile.c_str()), 0) << slurp(dir / "javac.err");

    // The library keeps its store in the folder it is started in.
    const std::string run = "cd " + dir.string() + " && " + WB_JAVA + " -cp classes BridgeCheck " + WB_JNI_LIB +
                            " > out.txt 2> err.txt";
    ASSERT_EQ(std::system(run.c_str()), 0) << slurp(dir / "err.txt");
    const std::string out = slurp(dir / "out.txt");
    const std::string err = slurp(dir / "err.txt");

    EXPECT_EQ(countOf(out, "received "), 1) << out;
    EXPECT_EQ(countOf(out, "received {\"calling_method_name\":\"hideAd\"}\n"), 1) << out;
    EXPECT_NE(out.find("done"), std::string::npos);
    EXPECT_NE(err.find("error: on line 2:"), std::string::npos) << err;

    engine::Store store((dir / "store.db").string());
    EXPECT_EQ(store.getInt("adData", -1), 90);
    EXPECT_TRUE(store.getBool("scaleY", false));
    fs::remove_all(dir);
#endif
}
