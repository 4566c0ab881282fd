#pragma once
// The debug log. Info lines are written only while the log is switched on
// (developer mode or a debug build); warnings and errors always reach stderr.
// A test can install a sink that receives every line, whatever the switch.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    static void SetEnabled(bool on);
    static bool IsEnabled();
    // Replaces the sink; returns the previous one. An empty sink restores stderr only.
    static Sink SetSink(Sink sink);

private:
    static void Write(LogLevel level, std::string_view line);
};

// Records every line while alive; restores the previous sink on destruction.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view fragment) const;
    const std::string& Text() const { return text_; }
    int Count(LogLevel level) const;

private:
    std::string text_;
    int counts_[3] = {0, 0, 0};
    Log::Sink previous_;
};

}  // namespace platform
