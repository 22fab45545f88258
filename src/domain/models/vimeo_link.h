#pragma once

#include <QString>

// The Vimeo id in a lesson's link: the digits after the first "vimeo.com/" (case-sensitive, any
// scheme, sub-domain, path or query around it), or "" when the link holds none.
QString vimeoIdFromUrl(const QString &url);
