#pragma once

#include "scripted_server.h"

// Answers of the catalogue's lessons endpoint for a scripted back-end.
namespace LessonPages {

// A "data" page of `count` lessons numbered from `first` ("Lesson N", a Vimeo address and a
// poster address).
ScriptedServer::Answer page(int count, int first = 1);

} // namespace LessonPages
