/*
 * Stamps named events with game time, writes each as one JSON line, and hands it in turn to an
 * optional sink, an optional listener and an optional in-memory list that can be filtered by event
 * name.
 */
#include "engine/trace.h"

#include <cmath>

namespace engine {

Trace& Trace::get() {
    static Trace trace;
    return trace;
}

void Trace::emit(const char* ev, Json fields) {
    // Game time rounded to milliseconds keeps lines short and stable.
    const double t = std::round(time_ * 1000.0) / 1000.0;
    Json obj = Json::object();
    obj.set("t", t).set("ev", ev);
    // Caller fields are merged last, so a field called t or ev replaces the stamped one in the
    // JSON, not in the TraceEvent.
    if (json_is_object(fields.get())) json_object_update(obj.get(), fields.get());
    TraceEvent e{t, ev, obj, obj.dump()};
    if (sink_) {
        fputs(e.line.c_str(), sink_);
        fputc('\n', sink_);
        fflush(sink_);
    }
    if (listener_) listener_(e);
    if (keep_) events_.push_back(std::move(e));
}

bool Trace::openSink(const std::string& path) {
    closeSink();
    if (path == "-") {
        sink_ = stdout;
        sinkIsStdout_ = true;
        return true;
    }
    sink_ = fopen(path.c_str(), "w");
    if (!sink_) {
        fprintf(stderr, "[E][trace] cannot open trace file %s\n", path.c_str());
        return false;
    }
    sinkIsStdout_ = false;
    return true;
}

void Trace::closeSink() {
    // Stdout is only borrowed, so it is let go without being closed.
    if (sink_ && !sinkIsStdout_) fclose(sink_);
    sink_ = nullptr;
    sinkIsStdout_ = false;
}

std::vector<TraceEvent> Trace::eventsOf(const std::string& ev) const {
    std::vector<TraceEvent> out;
    for (const auto& e : events_)
        if (e.ev == ev) out.push_back(e);
    return out;
}

}  // namespace engine
