#pragma once
// The engine's generic container: a string, an array, a dictionary, or a number or
// flag. Host messages are converted to and from it.
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, String, Array, Map, Integer, Double, Boolean };

    Value() = default;
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(ValueVector a) : v_(std::move(a)) {}
    Value(ValueMap m) : v_(std::move(m)) {}
    Value(int i) : v_(static_cast<long long>(i)) {}
    Value(long long i) : v_(i) {}
    Value(double d) : v_(d) {}
    Value(bool b) : v_(b) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Typed views; a value of another type gives an empty one.
    const std::string& asString() const;
    const ValueVector& asArray() const;
    const ValueMap& asMap() const;
    // A member of a dictionary (null when missing or not a dictionary).
    const Value& operator[](const std::string& key) const;
    bool has(const std::string& key) const { return type() == Type::Map && asMap().count(key) != 0; }

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, std::string, ValueVector, ValueMap, long long, double, bool> v_;
};

}  // namespace engine
