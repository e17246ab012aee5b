/*
 * Reads a variant without failing: a wrong type or missing key yields a shared empty constant, so
 * lookups can be chained.
 */
#include "engine/value.h"

namespace engine {

namespace {
// Handed out by reference, so they must outlive the calls; a local would dangle.
const std::string kNoString;
const ValueVector kNoArray;
const ValueMap kNoMap;
const Value kNull;
}  // namespace

const std::string& Value::asString() const {
    auto* s = std::get_if<std::string>(&v_);
    return s ? *s : kNoString;
}
const ValueVector& Value::asArray() const {
    auto* a = std::get_if<ValueVector>(&v_);
    return a ? *a : kNoArray;
}
const ValueMap& Value::asMap() const {
    auto* m = std::get_if<ValueMap>(&v_);
    return m ? *m : kNoMap;
}
const Value& Value::operator[](const std::string& key) const {
    auto* m = std::get_if<ValueMap>(&v_);
    if (!m) return kNull;
    auto it = m->find(key);
    return it == m->end() ? kNull : it->second;
}

}  // namespace engine
