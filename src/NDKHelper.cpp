/*
 * Carries JSON messages between the game and its host. SendMessageWithParams wraps a name and
 * optional params into one object, traces it and passes the text to the sink. Incoming text is
 * parsed and split by HandleIncomingText; HandleMessage then takes it as a banner size report or
 * looks its name up in the registration list and queues the handler as an action on the target.
 * The list and the sink are shared process-wide, and no reply is held back for later, so a handler
 * must be registered before its reply arrives.
 */
#include "NDKHelper.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "StoreKeys.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/trace.h"

using namespace engine;

std::vector<NDKCallbackNode>& NDKHelper::selectors() {
    static std::vector<NDKCallbackNode> list;
    return list;
}

NDKHelper::HostSink& NDKHelper::sink() {
    static HostSink s;
    return s;
}

void NDKHelper::AddSelector(const std::string& group, const std::string& name, SEL_CallFuncND selector,
                            Node* target) {
    // Appended without a check for duplicates. HandleMessage stops at the first matching name and
    // ignores the group, so a second registration of a name stays silent until the earlier one is
    // removed.
    selectors().emplace_back(group, name, std::move(selector), target);
}

void NDKHelper::RemoveSelectorsInGroup(const std::string& group) {
    auto& list = selectors();
    std::erase_if(list, [&](const NDKCallbackNode& n) { return n.getGroup() == group; });
}

void NDKHelper::RemoveAtIndex(size_t index) {
    auto& list = selectors();
    // An index past the end is ignored. Removal shifts the later entries down by one, so indexes
    // taken earlier no longer fit.
    if (index < list.size()) list.erase(list.begin() + static_cast<long>(index));
}

void NDKHelper::PrintSelectorList() {
    for (const auto& n : selectors())
        WB_LOGD("NDKHelper", "selector: group %s name %s", n.getGroup().c_str(), n.getName().c_str());
}

// Borrows json without taking a reference. Scalars all become strings (5 gives "5", true gives
// "1"), so handlers have to parse numbers themselves.
Value NDKHelper::GetObjectFromJson(json_t* json) {
    if (!json) return {};
    switch (json_typeof(json)) {
        case JSON_OBJECT: {
            ValueMap m;
            const char* key;
            json_t* v;
            json_object_foreach(json, key, v) {
                Value conv = GetObjectFromJson(v);
                // A null member is left out of the map, while the array case below keeps an empty
                // Value so that later elements hold their index.
                if (!conv.isNull()) m[key] = std::move(conv);
            }
            return m;
        }
        case JSON_ARRAY: {
            ValueVector a;
            size_t i;
            json_t* v;
            json_array_foreach(json, i, v) a.push_back(GetObjectFromJson(v));
            return a;
        }
        case JSON_STRING: return std::string(json_string_value(json), json_string_length(json));
        case JSON_INTEGER: return std::to_string(json_integer_value(json));
        case JSON_REAL: {
            // The stream's default precision keeps six significant digits: 3.14159265 becomes
            // "3.14159".
            std::ostringstream ss;
            ss << json_real_value(json);
            return ss.str();
        }
        case JSON_TRUE: return std::string("1");
        case JSON_FALSE: return std::string("0");
        case JSON_NULL: return {};
    }
    return {};
}

json_t* NDKHelper::GetJsonFromObject(const Value& obj) {
    switch (obj.type()) {
        case Value::Type::Map: {
            json_t* o = json_object();
            for (const auto& [k, v] : obj.asMap())
                if (json_t* j = GetJsonFromObject(v)) json_object_set_new(o, k.c_str(), j);
            return o;
        }
        case Value::Type::Array: {
            json_t* a = json_array();
            // Elements without a JSON form are skipped, so the later ones move down: "a", null,
            // "b" goes out as ["a","b"].
            for (const auto& v : obj.asArray())
                if (json_t* j = GetJsonFromObject(v)) json_array_append_new(a, j);
            return a;
        }
        case Value::Type::String: return json_stringn(obj.asString().data(), obj.asString().size());
        default: return nullptr;
    }
}

void SendMessageWithParams(const std::string& methodName, const Value* methodParams) {
    if (methodName.empty()) return;
    Json msg = Json::object();
    msg.set("calling_method_name", methodName);
    if (methodParams) {
        // adopt takes over the new reference. When nothing could be converted, the params key is
        // absent rather than null.
        if (json_t* p = NDKHelper::GetJsonFromObject(*methodParams)) msg.set("calling_method_params", Json::adopt(p));
    }
    char* text = json_dumps(msg.get(), JSON_COMPACT | JSON_ENSURE_ASCII);
    const std::string out = text ? text : "";
    free(text);

    Json f = Json::object();
    f.set("msg", methodName);
    if (msg.has("calling_method_params")) f.set("params", msg["calling_method_params"]);
    // Traced before the sink is called, and also when no sink is set.
    Trace::get().emit("host", f);

    if (auto& s = NDKHelper::sink()) s(out);
}

namespace {

// The banner height in the report: leading decimal digits of a string. Anything
// else (no string, no digits, out of range) is refused.
bool bannerHeight(json_t* v, long* out) {
    if (!json_is_string(v)) return false;
    const char* s = json_string_value(v);
    // strtol would accept leading blanks and a sign, so the first character must be a digit:
    // "90px" gives 90, while "-90" and " 90" are refused.
    if (!s || *s < '0' || *s > '9') return false;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    long h = std::strtol(s, nullptr, 10);
    if (errno == ERANGE || h > INT_MAX) return false;
    *out = h;
    return true;
}

void handleBannerReport(json_t* params) {
    long height = 0;
    if (!bannerHeight(json_object_get(params, "bundleid"), &height)) {
        WB_LOGW("NDKHelper", "banner size report without a usable height ignored");
        return;
    }
    Director* d = Director::getInstance();
    // The keep-shapes view makes room on the whole screen (the scene's own height
    // there is what the banner left of it).
    const int sceneHeight = d->viewPolicy() == ViewPolicy::KeepShapes
                                ? static_cast<int>(std::lround(d->getFrameSize().height))
                                : static_cast<int>(std::lround(d->getScaleY() * d->getWinSizeInPixels().height));
    // A banner as tall as half the scene (or a scene of no height) would squash it
    // to nothing; such a report is not believed.
    if (sceneHeight <= 0 || height * 2 >= sceneHeight) {
        // With a scene height of 720, a banner of 359 passes and one of 360 is refused, since 360
        // * 2 reaches 720.
        WB_LOGW("NDKHelper", "banner height %ld not below half the scene height %d; ignored", height, sceneHeight);
        return;
    }
    Store& st = Store::get();
    st.setInt(keys::kAdData, static_cast<int>(height));
    st.setBool(keys::kScaleY, true);
    WB_LOGD("NDKHelper", "ad size form java %f", static_cast<double>(height));
    WB_LOGD("NDKHelper", "device scene height %d", sceneHeight);
    // Only logged, not stored: a banner of 90 in a scene of 720 gives 0.875.
    WB_LOGD("NDKHelper", "scale of scene %f", 1.0 - static_cast<double>(height) / sceneHeight);
    SendMessageWithParams("hideAd");
    WB_LOGD("NDKHelper", "breaked here");
}

}  // namespace

// Takes over one reference of each argument, the name included; the two Json owners release them
// on every return below.
void NDKHelper::HandleMessage(json_t* methodName, json_t* methodParams) {
    Json name = Json::adopt(methodName);
    Json params = Json::adopt(methodParams);
    // This comes before the banner check, so even a banner report needs a string as its name.
    if (!json_is_string(name.get())) return;
    const std::string n = json_string_value(name.get());

    // The banner-size report is recognised whatever name it comes with.
    if (json_is_object(params.get()) && json_object_get(params.get(), "bundleid")) {
        handleBannerReport(params.get());
        return;
    }
    for (const auto& reg : selectors()) {
        if (reg.getName() != n) continue;
        Node* target = reg.getTarget();
        if (!target) {
            WB_LOGW("NDKHelper", "reply %s for a layer that is gone; dropped", n.c_str());
            return;
        }
        // Runs at the target's next action update, on the main thread, and only
        // if the target is still there then.
        Value converted = GetObjectFromJson(params.get());
        // The handler and the converted params are copied into the action, because the
        // registration may be removed, and params is released, before it runs. Removing a group
        // therefore does not cancel a reply already queued.
        SEL_CallFuncND sel = reg.getSelector();
        WeakRef<Node> weak(target);
        target->runAction(Sequence::create(CallFunc::create([sel, weak, converted] {
            if (Node* t = weak.get()) sel(t, converted);
        })));
        return;
    }
}

void NDKHelper::HandleIncomingText(const std::string& jsonText) {
    json_error_t err;
    json_t* root = json_loadb(jsonText.data(), jsonText.size(), 0, &err);
    if (!root) {
        fprintf(stderr, "error: on line %d: %s\n", err.line, err.text);
        WB_LOGW("NDKHelper", "host message not valid JSON: line %d: %s", err.line, err.text);
        return;
    }
    json_t* name = json_object_get(root, "calling_method_name");
    json_t* params = json_object_get(root, "calling_method_params");
    // json_object_get only lends its result and HandleMessage takes a reference over, so each gets
    // one of its own here. A missing key stays null through json_incref, and a missing name makes
    // HandleMessage drop the message.
    HandleMessage(json_incref(name), json_incref(params));
    json_decref(root);
}
