#pragma once

#include <QMatrix4x4>
#include <QRect>
#include <QSizeF>

#include <optional>

// How the scene clips what it draws now: to a rectangle of the framebuffer, and to the shapes it
// wrote into the stencil buffer (a clip that is not an upright rectangle), both optional.
struct VideoClip
{
    std::optional<QRect> scissor;
    std::optional<int> stencil;
};

// Where the scene is to show the video item now.
struct VideoScene
{
    // From the item's coordinates to normalized device coordinates.
    QMatrix4x4 matrix;
    QSizeF itemSize;
    // Into the window's own framebuffer, whose size is known, rather than into a layer's.
    bool intoWindow = true;
    // The window's framebuffer in pixels. Framebuffer rectangles here count rows from the
    // bottom, as OpenGL does.
    QRect viewport;
    qreal opacity = 1;
    VideoClip clip;
};

// A copy of part of the picture, pixel for pixel, into a rectangle of the same size of the
// framebuffer, the picture's top row to the rectangle's top.
struct VideoCopy
{
    // In the picture's pixels, rows counting from its top.
    QRect source;
    QRect target;
};

// How the scene's picture of this size in pixels can be shown as the scene would draw it.
struct VideoPlacement
{
    enum class Way {
        // The whole picture fills the whole window, where the engine can draw it straight: it
        // fills all of the framebuffer it is given.
        Straight,
        // Copied pixel for pixel: into the window, the item upright and unmirrored at one
        // picture pixel to a framebuffer pixel, fully opaque, clipped to no more than a
        // rectangle. An empty copy when none of the item shows.
        Copied,
        // Through the scene's transform, opacity and clip, anywhere else.
        Drawn,
    };

    Way way = Way::Drawn;
    // Straight or copied: the copy (the whole picture, when straight).
    VideoCopy copy;
};

VideoPlacement placeVideo(const VideoScene &scene, const QSize &picture);
