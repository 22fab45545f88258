#pragma once

// Lower layers only announce what they need done; this connects their announcements to the
// parts of the program that do it (the loading overlay, the messages, the sign-out and the
// secret store). Called once per process before the first request; a second call changes
// nothing.
namespace LayerWiring {
void connectAll();
}
