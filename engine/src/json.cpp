/*
 * Wraps a jansson value for reading with defaults and for building objects. Lookups fall back when
 * the value is not an object, the key is missing or the type differs. The typed setters make a new
 * jansson value, pass it through adopt() and end in the one set() that stores it.
 */
#include "engine/json.h"

namespace engine {

// A failed parse gives an empty Json, so later lookups yield their defaults.
Json Json::parse(const std::string& text, std::string* error) {
    json_error_t err;
    json_t* v = json_loadb(text.data(), text.size(), 0, &err);
    if (!v && error) *error = "line " + std::to_string(err.line) + ": " + err.text;
    return adopt(v);
}

Json Json::operator[](const char* key) const {
    if (!json_is_object(v_)) return {};
    json_t* f = json_object_get(v_, key);
    // json_object_get returns a reference the object still owns, hence borrow() and not adopt().
    return f ? borrow(f) : Json();
}

std::string Json::str(const char* key, const std::string& def) const {
    json_t* f = json_is_object(v_) ? json_object_get(v_, key) : nullptr;
    return json_is_string(f) ? std::string(json_string_value(f), json_string_length(f)) : def;
}

double Json::num(const char* key, double def) const {
    json_t* f = json_is_object(v_) ? json_object_get(v_, key) : nullptr;
    return json_is_number(f) ? json_number_value(f) : def;
}

bool Json::boolean(const char* key, bool def) const {
    json_t* f = json_is_object(v_) ? json_object_get(v_, key) : nullptr;
    return json_is_boolean(f) ? json_is_true(f) : def;
}

bool Json::has(const char* key) const {
    return json_is_object(v_) && json_object_get(v_, key) != nullptr;
}

Json& Json::set(const char* key, Json value) {
    // An empty Json turns into an object on its first set().
    if (!v_) v_ = json_object();
    // json_object_set takes its own reference, so value can release its own. An empty value is
    // stored as JSON null.
    json_object_set(v_, key, value.get() ? value.get() : json_null());
    return *this;
}
Json& Json::set(const char* key, const std::string& value) {
    return set(key, adopt(json_stringn(value.data(), value.size())));
}
Json& Json::set(const char* key, const char* value) { return set(key, std::string(value)); }
Json& Json::set(const char* key, double value) { return set(key, adopt(json_real(value))); }
Json& Json::set(const char* key, int value) { return set(key, adopt(json_integer(value))); }
Json& Json::set(const char* key, bool value) { return set(key, adopt(json_boolean(value))); }

std::string Json::dump() const {
    if (!v_) return "null";
    // JSON_ENCODE_ANY lets a bare string or number be written, not just objects and arrays.
    char* s = json_dumps(v_, JSON_COMPACT | JSON_ENCODE_ANY | JSON_REAL_PRECISION(9));
    std::string out = s ? s : "null";
    free(s);
    return out;
}

}  // namespace engine
