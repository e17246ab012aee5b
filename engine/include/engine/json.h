#pragma once
// A small owning handle for jansson values.
#include <jansson.h>

#include <string>
#include <utility>

namespace engine {

class Json {
public:
    Json() = default;
    // Takes over one reference of v.
    static Json adopt(json_t* v) { Json j; j.v_ = v; return j; }
    // Adds a reference of its own.
    static Json borrow(json_t* v) { return adopt(json_incref(v)); }
    static Json object() { return adopt(json_object()); }
    static Json parse(const std::string& text, std::string* error = nullptr);

    Json(const Json& o) : v_(json_incref(o.v_)) {}
    Json(Json&& o) noexcept : v_(std::exchange(o.v_, nullptr)) {}
    Json& operator=(Json o) { std::swap(v_, o.v_); return *this; }
    ~Json() { json_decref(v_); }

    json_t* get() const { return v_; }
    explicit operator bool() const { return v_ != nullptr; }

    // Object field access; a missing field yields an empty handle.
    Json operator[](const char* key) const;
    std::string str(const char* key, const std::string& def = "") const;
    double num(const char* key, double def = 0) const;
    bool boolean(const char* key, bool def = false) const;
    bool has(const char* key) const;

    Json& set(const char* key, Json value);
    Json& set(const char* key, const std::string& value);
    Json& set(const char* key, const char* value);
    Json& set(const char* key, double value);
    Json& set(const char* key, int value);
    Json& set(const char* key, bool value);

    std::string dump() const;  // compact, one line

private:
    json_t* v_ = nullptr;
};

}  // namespace engine
