#include "bridge/ServicesDump.h"

#include <cmath>

#include "bridge/GAMEAddition.h"
#include "pond/dump.h"
#include "pond/hostcall.h"

namespace {

std::string argJson(const pond::HostArg& a) {
    switch (a.type) {
        case pond::HostArg::Type::String:
            return pond::jsonString(a.s);
        case pond::HostArg::Type::Float:
            return std::isfinite(a.f) ? a.text() : "null";
        default:
            return a.text();  // true/false and whole numbers are JSON as printed
    }
}

}  // namespace

std::string servicesDumpJson() {
    std::string out = "{\"recording\": ";
    pond::HostCallRecorder* recorder = pond::hostCallRecorder();
    out += recorder ? "true" : "false";
    out += ", \"calls\": [";
    if (recorder) {
        bool first = true;
        for (const pond::RecordedHostCall& c : recorder->takeNewCalls()) {
            out += first ? "" : ", ";
            first = false;
            out += "{\"class\": " + pond::jsonString(c.className) +
                   ", \"method\": " + pond::jsonString(c.method) +
                   ", \"signature\": " + pond::jsonString(c.signature) + ", \"args\": [";
            for (std::size_t i = 0; i < c.args.size(); ++i) out += (i ? ", " : "") + argJson(c.args[i]);
            out += "], \"found\": ";
            out += c.found ? "true" : "false";
            if (c.ret == pond::HostReturn::Bool)
                out += std::string(", \"answer\": ") + (c.answer ? "true" : "false");
            out += "}";
        }
    }
    out += "], \"pending\": [";
    bool first = true;
    for (const GAMEAddition::Pending& p : GAMEAddition::pendingCallbacks()) {
        out += first ? "" : ", ";
        first = false;
        out += "{\"name\": " + pond::jsonString(p.name) + ", \"state\": \"" +
               (p.queued ? "queued" : "scheduled") + "\"}";
    }
    out += "]";
    if (GAMEAddition* f = GAMEAddition::_GAMEAdditionInstance) {
        out += ", \"payResultCallBack\": ";
        out += f->hasPayResultCallBack() ? "true" : "false";
        out += ", \"videoRewardsDue\": " + std::to_string(f->videoRewardsDue());
    }
    out += "}";
    return out;
}

void registerServicesDumpSection() {
    pond::setDumpSection("services", &servicesDumpJson);
}

void removeServicesDumpSection() {
    pond::removeDumpSection("services");
}
