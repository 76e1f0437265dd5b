/*
 * Moves bytes between an open Qt device and memory in the form of stream callbacks, and builds
 * whole-file reading and writing on top of them. The file functions call the callbacks in blocks
 * of up to 4096 bytes until the data ends or a call fails. Each callback clears done before
 * checking its other arguments, so a refused call reports no bytes moved.
 */
#include "designer/app/EditStreams.h"

#include <algorithm>

#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include "platform/Files.h"
#include "platform/QtPath.h"

int32_t EditStreamInFromFile(QIODevice* file, char* buffer, int32_t count, int32_t* done)
{
    if (done)
        *done = 0;
    if (!file || !file->isReadable() || !buffer || count < 0)
        return kEditStreamFailed;
    const qint64 read = file->read(buffer, count);
    if (read < 0)
        return kEditStreamFailed;
    if (done)
        *done = static_cast<int32_t>(read);
    return kEditStreamOk;
}

int32_t EditStreamOutToFile(QIODevice* file, const char* buffer, int32_t count, int32_t* done)
{
    if (done)
        *done = 0;
    if (!file || !file->isWritable() || (!buffer && count > 0) || count < 0)
        return kEditStreamFailed;
    // A zero count skips the write, which is why a null buffer is accepted in that case.
    const qint64 written = count == 0 ? 0 : file->write(buffer, count);
    if (written < 0)
        return kEditStreamFailed;
    if (done)
        *done = static_cast<int32_t>(written);
    // A short write fails, yet done still tells how many bytes were taken.
    return written == count ? kEditStreamOk : kEditStreamFailed;
}

bool StreamInFromFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    if (!platform::IsRegularFileAt(path))
        return false;
    QFile file(platform::ToQtPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    char buffer[4096];
    for (;;) {
        int32_t done = 0;
        if (EditStreamInFromFile(&file, buffer, sizeof buffer, &done) != kEditStreamOk)
            return false;
        // Getting fewer bytes than asked is not the end; only a successful read of none is.
        if (done == 0)
            return true;
        bytes.append(buffer, static_cast<size_t>(done));
    }
}

bool StreamOutToFile(const std::string& path, const std::string& bytes)
{
    // Through a temporary file, so a failed write keeps the old file.
    QSaveFile file(platform::ToQtPath(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    constexpr size_t kChunk = 4096;
    for (size_t offset = 0; offset < bytes.size(); offset += kChunk) {
        const size_t length = std::min(kChunk, bytes.size() - offset);
        int32_t done = 0;
        if (EditStreamOutToFile(&file, bytes.data() + offset, static_cast<int32_t>(length), &done) != kEditStreamOk)
            return false;
    }
    // Returning before this line drops the temporary file. Empty bytes skip the loop and still
    // commit an empty file.
    return file.commit();
}
