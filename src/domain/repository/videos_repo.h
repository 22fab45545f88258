#pragma once

#include "domain/models/video.h"
#include "domain/models/video_category.h"

#include <QCoro/QCoroTask>
#include <QList>

class RequestScope;

#include <optional>

// The catalogue calls of the back-end, all GET with the token ("Bearer " alone when nobody is
// signed in) and no loading overlay. Records keep the back-end's order; an empty list is a
// success, none a failure the user has already been told about. Closing the `scope` of the
// asking screen aborts its request.
class VideoRepo
{
public:
    // GET video-categories: the answer itself is the array.
    static QCoro::Task<std::optional<QList<VideoCategory>>>
    getVideosCategory(RequestScope *scope = nullptr);
    // GET video-categories/<id>/children: the array under "data".
    static QCoro::Task<std::optional<QList<VideoCategory>>>
    getChildCategories(qint64 id, RequestScope *scope = nullptr);
    // GET videos?page=&category= of a category, or free-videos?page= without one; the array
    // under "data". Pages count from 1.
    static QCoro::Task<std::optional<QList<Video>>>
    getVideos(int page, std::optional<qint64> categoryId, RequestScope *scope = nullptr);
};
