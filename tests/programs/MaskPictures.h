#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>

namespace test {

// The number of the first mask the inspector's picture hook wrote into the folder
// ("mask-<n>.png"), once it is there; nothing when the program ends or 30 s pass first.
inline std::optional<unsigned> WaitForFirstMaskPicture(const std::filesystem::path& pictures, const QProcess& process)
{
    const std::regex name("mask-([0-9]+)\\.png");
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
            std::smatch match;
            const std::string file = entry.path().filename().string();
            if (std::regex_match(file, match, name))
                return static_cast<unsigned>(std::stoul(match[1].str()));
        }
        QThread::msleep(20);
    }
    return std::nullopt;
}

}  // namespace test
