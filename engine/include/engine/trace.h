#pragma once
// The trace: one JSON object per observable effect ({"t": game seconds, "ev": kind,
// ...fields}). Kept in memory for tests and optionally written as JSON lines to a
// file or stdout.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/json.h"

namespace engine {

struct TraceEvent {
    double t = 0;
    std::string ev;
    Json data;  // the whole object, including "t" and "ev"
    std::string line;

    std::string str(const char* key) const { return data.str(key); }
    double num(const char* key) const { return data.num(key); }
    bool boolean(const char* key) const { return data.boolean(key); }
    bool has(const char* key) const { return data.has(key); }
};

class Trace {
public:
    static Trace& get();

    // Fields is an object of extra fields (may be empty).
    void emit(const char* ev, Json fields = Json());

    void setTime(double t) { time_ = t; }
    double time() const { return time_; }

    // "-" means stdout. Returns false (and logs) when the file cannot be opened.
    bool openSink(const std::string& path);
    void closeSink();

    const std::vector<TraceEvent>& events() const { return events_; }
    std::vector<TraceEvent> eventsOf(const std::string& ev) const;
    void clear() { events_.clear(); }
    void setKeepInMemory(bool keep) { keep_ = keep; }
    // Called with every event as it is emitted (one listener: the monkey's count of
    // milestones); an empty one removes it.
    void setListener(std::function<void(const TraceEvent&)> listener) { listener_ = std::move(listener); }

private:
    double time_ = 0;
    bool keep_ = true;
    std::vector<TraceEvent> events_;
    std::function<void(const TraceEvent&)> listener_;
    FILE* sink_ = nullptr;
    bool sinkIsStdout_ = false;
};

}  // namespace engine
