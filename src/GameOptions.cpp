/*
 * Turns the game's arguments into a GameOptions, keeps one copy for the process, and supplies the
 * usage text and the identity. Parsing fills just the struct it is given: gameOptions() returns
 * the defaults until setGameOptions stores a result.
 */
#include "GameOptions.h"

namespace {
GameOptions g_game;

// Advances i onto the value so that the caller's loop steps past it: a flag at 0 with its value at
// 1 leaves i at 1, and the loop goes on at 2.
bool takeValue(size_t& i, const std::vector<std::string>& args, std::string& out, std::string& error) {
    if (i + 1 >= args.size()) {
        error = args[i] + " needs a value";
        return false;
    }
    out = args[++i];
    return true;
}
}  // namespace

// Flags seen before an error stay written in o, so a caller should drop o on false. A repeated
// flag with a value keeps the last one.
bool parseGameOptions(const std::vector<std::string>& args, GameOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--no-ads") o.noAds = true;
        else if (a == "--parental-gate") o.parentalGate = true;
        else if (a == "--as-original") o.asOriginal = true;
        else if (a == "--promo-url") { if (!takeValue(i, args, o.promoUrl, error)) return false; }
        else if (a == "--privacy-url") { if (!takeValue(i, args, o.privacyUrl, error)) return false; }
        else if (a == "--view") {
            std::string v;
            if (!takeValue(i, args, v, error)) return false;
            if (v != "fit" && v != "shapes") {
                error = "--view wants fit (the design area stretched to the window) or shapes (one scale, more room)";
                return false;
            }
            o.keepShapes = v == "shapes";
        }
        else {
            error = "unknown argument: " + a;
            return false;
        }
    }
    return true;
}

const char* gameFlagsUsage() {
    return "[--promo-url URL] [--privacy-url URL] [--no-ads] [--parental-gate] [--as-original] [--view fit|shapes]";
}

const GameOptions& gameOptions() { return g_game; }
void setGameOptions(const GameOptions& options) { g_game = options; }

engine::AppIdentity gameIdentity() {
    engine::AppIdentity id;
    id.organisation = "mellowickstudio";
    id.name = "wobblebee";
    id.windowTitle = "Wobblebee";
    id.userAgent = "Wobblebee/1.0";
    id.markerFolder = "scenes";
    id.markerExtension = ".csb";
    return id;
}
