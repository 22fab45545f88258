#pragma once

#include "core/media/engine/mpv_engine_interface.h"
#include "core/sealed/sealed_reader.h"

// A sealed download as the engine reads it: plain bytes opened chunk by chunk in memory, never
// written anywhere.
class SealedByteSource final : public MpvByteSource
{
public:
    explicit SealedByteSource(std::unique_ptr<SealedReader> reader) : m_reader(std::move(reader)) {}

    qint64 size() const override { return m_reader->size(); }
    qint64 read(qint64 offset, char *data, qint64 count) override
    {
        return m_reader->read(offset, data, count);
    }

private:
    std::unique_ptr<SealedReader> m_reader;
};
