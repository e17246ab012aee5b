#pragma once
// Levelled, tagged log lines, written to stderr and to the trace as "log" events.
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

void setLogLevel(LogLevel minimum);        // lines below it are dropped from stderr
void setLogToStderr(bool on);
void logLine(LogLevel level, const char* tag, const std::string& text);
void logf(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

#define WB_LOGD(tag, ...) ::engine::logf(::engine::LogLevel::Debug, tag, __VA_ARGS__)
#define WB_LOGI(tag, ...) ::engine::logf(::engine::LogLevel::Info, tag, __VA_ARGS__)
#define WB_LOGW(tag, ...) ::engine::logf(::engine::LogLevel::Warn, tag, __VA_ARGS__)
#define WB_LOGE(tag, ...) ::engine::logf(::engine::LogLevel::Error, tag, __VA_ARGS__)

}  // namespace engine
