#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string_view>

// Marks intervals of work (documents read and written, notes and windows made,
// agents and rules run, the word index updated, text loaded, the view pane
// scrolled) for a performance tracer. Callers bracket the work with Start and
// End and the same kind. With no tracer attached each call costs one check.
// Usable from any thread; it includes no interface header.
class VylSignpost {
public:
    // Every interval bears this name; the kind is its message.
    static constexpr std::string_view kIntervalName = "Vylanthor";

    // What receives intervals while tracing is on. Called on the thread that
    // marks the interval, so it must be thread-safe.
    class Tracer {
    public:
        virtual ~Tracer() = default;
        virtual void Begin(std::string_view name, std::string_view kind) = 0;
        virtual void End(std::string_view name, std::string_view kind) = 0;
    };

    // Kinds pass through unchecked.
    static void Start(std::string_view kind);
    static void End(std::string_view kind);

    // The kind's numeric code and colour index; an unknown kind (compared
    // exactly) logs "Unknown signpost kind: <kind>" and answers 0.
    static int32_t CodeFor(std::string_view kind);
    static int32_t ColorFor(std::string_view kind);

    // Attaches the tracer (null: tracing off). The first use attaches a tracer
    // that writes intervals to the diagnostic log when VYLANTHOR_SIGNPOSTS is
    // set in the environment.
    static void SetTracer(boost::shared_ptr<Tracer> tracer);

    VylSignpost() = delete;
};
