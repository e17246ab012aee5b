/*
 * Sends each message two ways: to stderr, if that is on and the level reaches the minimum, and to
 * the trace, whatever those two settings say. logf only formats its arguments and hands the text
 * to logLine.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/trace.h"

namespace engine {

namespace {
LogLevel g_min = LogLevel::Debug;
bool g_stderr = true;
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void setLogLevel(LogLevel minimum) { g_min = minimum; }
void setLogToStderr(bool on) { g_stderr = on; }

void logLine(LogLevel level, const char* tag, const std::string& text) {
    if (g_stderr && level >= g_min) fprintf(stderr, "[%s][%s] %s\n", levelName(level), tag, text.c_str());
    Json f = Json::object();
    f.set("text", text).set("tag", tag).set("level", levelName(level));
    Trace::get().emit("log", f);
}

void logf(LogLevel level, const char* tag, const char* fmt, ...) {
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    // Text beyond 2047 characters is cut here, so stderr and the trace both get the shortened
    // line.
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    logLine(level, tag, buf);
}

}  // namespace engine
