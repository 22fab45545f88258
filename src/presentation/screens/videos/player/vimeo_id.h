#pragma once

#include <QString>

// The Vimeo id in a lesson's link: the digits right after the first "vimeo.com/" (the dot taken
// literally, letters compared exactly, anywhere in the link); empty when there is none.
QString vimeoIdFromUrl(const QString &url);
