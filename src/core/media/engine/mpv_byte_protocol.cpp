/*
 * Lets the engine read links of a custom protocol from the program's own byte sources. add()
 * registers openStream(), which asks the opener for a source and hands the engine a Stream as its
 * cookie. Reads and seeks then work on that cookie until closeStream() deletes it.
 */
#include "mpv_byte_protocol.h"

#include "mpv_handle_owner.h"

#include <mpv/client.h>
#include <mpv/stream_cb.h>

#include <limits>

namespace {

struct Stream
{
    std::unique_ptr<MpvByteSource> source;
    qint64 position = 0;
};

int64_t readStream(void *cookie, char *data, uint64_t count)
{
    auto *stream = static_cast<Stream *>(cookie);
    // Capped at the largest int: a request for 3,000,000,000 bytes asks the source for
    // 2,147,483,647, and the position advances only by what came.
    const qint64 wanted = qint64(std::min<uint64_t>(count, std::numeric_limits<int>::max()));
    const qint64 read = stream->source->read(stream->position, data, wanted);
    if (read > 0)
        stream->position += read;
    return read < 0 ? -1 : read;
}

int64_t seekStream(void *cookie, int64_t offset)
{
    auto *stream = static_cast<Stream *>(cookie);
    // An offset equal to the size is accepted; the next read there meets the end.
    if (offset < 0 || offset > stream->source->size())
        return MPV_ERROR_GENERIC;
    stream->position = offset;
    return offset;
}

int64_t sizeOfStream(void *cookie)
{
    return static_cast<Stream *>(cookie)->source->size();
}

void closeStream(void *cookie)
{
    delete static_cast<Stream *>(cookie);
}

int openStream(void *userData, char *uri, mpv_stream_cb_info *info)
{
    const auto &open = *static_cast<const MpvByteSourceOpener *>(userData);
    std::unique_ptr<MpvByteSource> source = open(QString::fromUtf8(uri));
    if (!source)
        return MPV_ERROR_LOADING_FAILED;
    info->cookie = new Stream{std::move(source)};
    info->read_fn = &readStream;
    info->seek_fn = &seekStream;
    info->size_fn = &sizeOfStream;
    info->close_fn = &closeStream;
    info->cancel_fn = nullptr;
    return 0;
}

} // namespace

bool MpvByteProtocol::add(MpvHandleOwner &handle, const QString &protocol, MpvByteSourceOpener open)
{
    auto opener = std::make_shared<MpvByteSourceOpener>(std::move(open));
    if (mpv_stream_cb_add_ro(handle.get(), protocol.toUtf8().constData(), opener.get(),
                             &openStream) < 0)
        return false;
    // The engine holds the raw opener pointer, so the handle must keep the object; moving the
    // shared_ptr leaves its address unchanged.
    handle.keepUntilShutdown(std::move(opener));
    return true;
}
