/*
 * Routes each log line to one place: the installed sink if there is one, otherwise stderr with a
 * prefix for its level. The on/off switch is consulted only on the stderr path and only for Info.
 * LogCapture builds on the same sink slot, borrowing it for its own lifetime.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {
namespace {
#ifdef NDEBUG
bool g_enabled = false;
#else
bool g_enabled = true;
#endif
// Built on first use, so code that logs during static initialisation still finds a constructed
// sink.
Log::Sink& SinkRef() {
    static Log::Sink sink;
    return sink;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }
void Log::SetEnabled(bool on) { g_enabled = on; }
bool Log::IsEnabled() { return g_enabled; }

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(SinkRef());
    SinkRef() = std::move(sink);
    return old;
}

void Log::Write(LogLevel level, std::string_view line) {
    if (SinkRef()) {
        SinkRef()(level, line);
        return;
    }
    if (level == LogLevel::Info && !g_enabled) return;
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

LogCapture::LogCapture() {
    // The sink holds this object's address. Nested captures must end in reverse order, because
    // each puts back the sink it found.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
        text_.append(line);
        text_.push_back('\n');
        ++counts_[static_cast<int>(level)];
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const { return text_.find(fragment) != std::string::npos; }

int LogCapture::Count(LogLevel level) const { return counts_[static_cast<int>(level)]; }

}  // namespace platform
