#pragma once

#include "core/media/engine/mpv_engine_interface.h"

class MpvHandleOwner;

// A protocol of the program's own, read through the engine's stream callbacks: the engine asks
// for bytes at a position and the program's source answers from wherever it keeps them.
namespace MpvByteProtocol {

bool add(MpvHandleOwner &handle, const QString &protocol, MpvByteSourceOpener open);

} // namespace MpvByteProtocol
