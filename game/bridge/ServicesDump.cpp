/*
 * Turns the state of the host bridge into one JSON object and registers the function that does so
 * under the name "services". The writer goes through the recorder's calls, then the pending
 * callbacks, then two values from the GAMEAddition instance. It takes the calls from the recorder
 * as it reads them, so writing the section also affects what the next dump reports.
 */
#include "bridge/ServicesDump.h"

#include "bridge/GAMEAddition.h"
#include "pond/dump.h"
#include "pond/hostcall.h"

namespace {

// Writes exactly one JSON value for each argument type, so the args array keeps one entry per
// argument, in order.
void writeArg(pond::JsonWriter& w, const pond::HostArg& a) {
    switch (a.type) {
        case pond::HostArg::Type::String:
            w.string(a.s);
            break;
        case pond::HostArg::Type::Bool:
            w.boolean(a.b);
            break;
        case pond::HostArg::Type::Int:
            w.number(a.i);
            break;
        case pond::HostArg::Type::Float:
            w.preciseNumber(double(a.f));
            break;
    }
}

}  // namespace

void writeServicesDump(pond::JsonWriter& w) {
    pond::HostCallRecorder* recorder = pond::hostCallRecorder();
    // The flag lets a reader tell "no recorder" from "a recorder with no new calls"; both give an
    // empty calls array.
    w.beginObject().key("recording").boolean(recorder != nullptr);
    w.key("calls").beginArray();
    if (recorder) {
        for (const pond::RecordedHostCall& c : recorder->takeNewCalls()) {
            w.beginObject().key("class").string(c.className).key("method").string(c.method);
            w.key("signature").string(c.signature).key("args").beginArray();
            for (const pond::HostArg& a : c.args) writeArg(w, a);
            w.endArray().key("found").boolean(c.found);
            // Only calls that return a bool get an "answer" key, so a missing key does not mean
            // false.
            if (c.ret == pond::HostReturn::Bool) w.key("answer").boolean(c.answer);
            w.endObject();
        }
    }
    w.endArray().key("pending").beginArray();
    for (const GAMEAddition::Pending& p : GAMEAddition::pendingCallbacks())
        w.beginObject()
            .key("name")
            .string(p.name)
            .key("state")
            .string(p.queued ? "queued" : "scheduled")
            .endObject();
    w.endArray();
    // Without an instance both keys are left out rather than written as false and 0.
    if (GAMEAddition* f = GAMEAddition::_GAMEAdditionInstance) {
        w.key("payResultCallBack").boolean(f->hasPayResultCallBack());
        w.key("videoRewardsDue").number(f->videoRewardsDue());
    }
    w.endObject();
}

void registerServicesDumpSection() {
    pond::setDumpSection("services", pond::DumpWriterFn(&writeServicesDump));
}

void removeServicesDumpSection() {
    pond::removeDumpSection("services");
}
