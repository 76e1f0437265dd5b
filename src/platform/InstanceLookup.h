#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A running program is found by its class name: each one listens on a local socket of
// its own in a folder only this user can enter. The socket's name is a fixed prefix, a
// hash of the class name, the process id and a serial number within the process, so a
// class name of any length or content (a project path) never becomes a file name, and
// several programs of one class can run side by side.
namespace instance {
inline constexpr char DesignerClass[] = "VantrelClass";
inline constexpr char WorkshopClass[] = "KrtClass";

// The wire protocol: one request line, one answer line, then the server hangs up.
inline constexpr char CaptionRequest[] = "caption";
inline constexpr char CloseRequest[] = "close";
inline constexpr char CaptionAnswer[] = "caption ";
inline constexpr char ClosedAnswer[] = "closed";
inline constexpr char RefusedAnswer[] = "refused";
inline constexpr int MaxRequestBytes = 64;
inline constexpr int MaxAnswerBytes = 4096;
// Captions are cut to this many bytes before escaping, so an answer always fits.
inline constexpr int MaxCaptionBytes = 1024;
inline constexpr std::chrono::milliseconds DefaultTimeout{2000};

// The per-user folder of the sockets, created with owner-only permissions; empty
// when it cannot be made.
std::filesystem::path SocketFolder();
// "vt-" and 32 hex digits of the class name's SHA-256.
std::string SocketStem(const std::string& className);
// <folder>/<stem>-<process id>-<serial>; empty when there is no folder.
std::filesystem::path SocketPath(const std::string& className, long long processId, int serial);

// A caption travels on one line: backslash, line feed and carriage return escaped.
std::string EscapeLine(const std::string& text);
std::optional<std::string> UnescapeLine(const std::string& line);
}  // namespace instance

// The class name an inspector registers for its project file: the absolute, cleaned
// path, case-folded, so the designer finds it whatever spelling either side was given.
std::string InstanceClassOfPath(const std::filesystem::path& projectFile);

struct RunningInstance {
    std::filesystem::path socketPath;
    long long processId = 0;
};

struct InstanceCaption {
    RunningInstance instance;
    std::string caption;
};

enum class CloseAnswer { Closed, Refused, NoAnswer };

// Asks the running programs of one class. Every call blocks the caller for at most
// the time-out in total, however many programs run and however they behave. Sockets
// of programs that died without cleaning up are removed when found.
class InstanceLookup {
public:
    explicit InstanceLookup(std::string className,
                            std::chrono::milliseconds timeout = instance::DefaultTimeout);

    std::vector<RunningInstance> Find() const;
    // The captions of those that answered in time, in the order Find gives.
    std::vector<InstanceCaption> AskCaptions() const;
    std::optional<std::string> AskCaption(const RunningInstance& running) const;
    CloseAnswer AskToClose(const RunningInstance& running) const;
    // Closed when every running program of the class closed (or none ran); otherwise
    // Refused if one refused, else NoAnswer.
    CloseAnswer AskAllToClose() const;

private:
    std::string m_className;
    std::chrono::milliseconds m_timeout;
};

}  // namespace platform
