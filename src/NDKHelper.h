#pragma once
// The message bridge to the app's host (the Android Java part, or the desktop
// stand-in): JSON messages out, named callbacks for the host's replies in.
#include <jansson.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ref.h"
#include "engine/value.h"

// A host reply handler: called with the registered target and the converted params.
using SEL_CallFuncND = std::function<void(engine::Node* target, const engine::Value& params)>;

class NDKCallbackNode {
public:
    NDKCallbackNode(std::string group, std::string name, SEL_CallFuncND selector, engine::Node* target)
        : group_(std::move(group)), name_(std::move(name)), selector_(std::move(selector)), target_(target) {}
    const std::string& getName() const { return name_; }
    const std::string& getGroup() const { return group_; }
    const SEL_CallFuncND& getSelector() const { return selector_; }
    // Null once the target layer has been freed.
    engine::Node* getTarget() const { return target_.get(); }

private:
    std::string group_, name_;
    SEL_CallFuncND selector_;
    engine::WeakRef<engine::Node> target_;
};

class NDKHelper {
public:
    static void AddSelector(const std::string& group, const std::string& name, SEL_CallFuncND selector,
                            engine::Node* target);
    static void RemoveSelectorsInGroup(const std::string& group);
    static void RemoveAtIndex(size_t index);
    static void PrintSelectorList();
    static const std::vector<NDKCallbackNode>& selectorList() { return selectors(); }
    static void clearSelectors() { selectors().clear(); }

    // Takes over one reference of params (may be null).
    static void HandleMessage(json_t* methodName, json_t* methodParams);
    // Parses one incoming text and hands it to HandleMessage; a parse error is
    // written to stderr as "error: on line %d: %s".
    static void HandleIncomingText(const std::string& jsonText);

    static engine::Value GetObjectFromJson(json_t* json);
    // New reference, or null for values that have no JSON form here.
    static json_t* GetJsonFromObject(const engine::Value& obj);

    // Where outgoing texts go: the JNI bridge on Android, the desktop host otherwise.
    using HostSink = std::function<void(const std::string& jsonText)>;
    static void setHostSink(HostSink s) { sink() = std::move(s); }
    static bool hasHostSink() { return static_cast<bool>(sink()); }

private:
    static std::vector<NDKCallbackNode>& selectors();
    static HostSink& sink();
    friend void SendMessageWithParams(const std::string& methodName, const engine::Value* methodParams);
};

// Sends a message to the host; an empty name sends nothing.
void SendMessageWithParams(const std::string& methodName, const engine::Value* methodParams = nullptr);
inline void SendMessageWithParams(const std::string& methodName, const engine::Value& methodParams) {
    SendMessageWithParams(methodName, &methodParams);
}
