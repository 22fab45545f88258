#pragma once

// Ties the downloads to whoever is signed in: the queue follows the signed-in student, a start
// with a stored sign-in but no network finds the student of that sign-in, and an installation
// that turned the feature off loses every download at start.
namespace DownloadWiring {

void connectAll();

} // namespace DownloadWiring
