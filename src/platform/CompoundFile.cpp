/*
 * Extracts one named stream from a compound file held in memory, and builds a compound file around
 * a single stream, both through libgsf. The library objects sit in smart pointers, so every early
 * return drops its references. Both functions report failure by returning false with a text in
 * *error, and they touch the output vector only once everything has succeeded.
 */
#include "platform/CompoundFile.h"

#include <gsf/gsf.h>

#include <memory>

namespace platform {
namespace {

template <class T>
struct GObjectUnref {
    void operator()(T* object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref<T>>;

// Takes ownership of the error and frees it, so the caller must not use the pointer afterwards.
std::string TakeError(GError* error, const std::string& fallback)
{
    if (!error)
        return fallback;
    std::string text = error->message ? error->message : fallback;
    g_error_free(error);
    return text;
}

// Looks only at the root's direct children and ignores ASCII case. The first match wins, and null
// means there was none.
GObjectPtr<GsfInput> FindChild(GsfInfile* root, const std::string& name)
{
    const int count = gsf_infile_num_children(root);
    for (int i = 0; i < count; ++i) {
        const char* childName = gsf_infile_name_by_index(root, i);
        if (childName && g_ascii_strcasecmp(childName, name.c_str()) == 0)
            return GObjectPtr<GsfInput>(gsf_infile_child_by_index(root, i));
    }
    return nullptr;
}

}  // namespace

bool ReadCompoundStream(std::span<const uint8_t> file, const std::string& streamName, std::vector<uint8_t>* stream,
                        std::string* error)
{
    // FALSE leaves the bytes with the caller, so they must stay alive while input and the objects
    // opened on it are in use.
    GObjectPtr<GsfInput> input(gsf_input_memory_new(file.data(), static_cast<gsf_off_t>(file.size()), FALSE));
    if (!input) {
        *error = "the bytes cannot be read";
        return false;
    }
    GError* gerror = nullptr;
    GObjectPtr<GsfInfile> root(gsf_infile_msole_new(input.get(), &gerror));
    if (!root) {
        *error = TakeError(gerror, "no compound file");
        return false;
    }
    GObjectPtr<GsfInput> child = FindChild(root.get(), streamName);
    if (!child) {
        *error = "no stream \"" + streamName + "\"";
        return false;
    }
    const gsf_off_t size = gsf_input_size(child.get());
    // A stream can never be longer than the file that holds it.
    if (size < 0 || static_cast<uint64_t>(size) > file.size()) {
        *error = "stream \"" + streamName + "\" longer than the file";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A null return means failure, so an empty stream skips the read and yields an empty vector.
    if (size > 0 && !gsf_input_read(child.get(), static_cast<size_t>(size), bytes.data())) {
        *error = "stream \"" + streamName + "\" cannot be read whole";
        return false;
    }
    *stream = std::move(bytes);
    return true;
}

bool BuildCompoundFile(const std::string& streamName, std::span<const uint8_t> stream, std::vector<uint8_t>* file,
                       std::string* error)
{
    GObjectPtr<GsfOutput> memory(gsf_output_memory_new());
    GObjectPtr<GsfOutfile> root(gsf_outfile_msole_new(memory.get()));
    GObjectPtr<GsfOutput> child(gsf_outfile_new_child(root.get(), streamName.c_str(), FALSE));
    if (!root || !child) {
        *error = "the compound file cannot be made";
        return false;
    }
    const bool written = stream.empty() || gsf_output_write(child.get(), stream.size(), stream.data());
    // The child must be closed before the root, because closing the root completes the file's
    // structure. The bytes in memory are usable only after that.
    const bool closed = gsf_output_close(child.get()) && gsf_output_close(GSF_OUTPUT(root.get()));
    if (!written || !closed) {
        *error = "the compound file cannot be written";
        return false;
    }
    // The buffer belongs to the memory output, so it is copied before that object is released on
    // return.
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    const gsf_off_t size = gsf_output_size(memory.get());
    file->assign(bytes, bytes + size);
    return true;
}

}  // namespace platform
