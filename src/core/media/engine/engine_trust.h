#pragma once

#include <QString>

// The engine verifies TLS itself, with a CA file of its own. When the settings name extra CAs
// (a self-hosted back-end), it gets one file holding every CA the program trusts, so it
// accepts exactly what the program's own requests accept.
namespace EngineTrust {

// The bundle's path, or empty when the system's CAs are all there is (or the bundle could not
// be written, which is logged; the engine then trusts the system's CAs alone).
QString caBundle();

} // namespace EngineTrust
