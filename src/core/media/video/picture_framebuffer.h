#pragma once

#include <QSize>

// A framebuffer drawing into a texture of its own that holds the picture as a window's
// framebuffer holds it in memory: the picture's top row first (the texture's first row) and the
// window's channel order (blue, green, red, alpha). Copied into the window, it is then a plain
// copy of rows even under a software renderer, which otherwise draws every pixel through a
// shader on the way. Made, used and deleted on the render thread with the OpenGL context current.
class PictureFramebuffer
{
public:
    explicit PictureFramebuffer(const QSize &size);
    ~PictureFramebuffer();
    PictureFramebuffer(const PictureFramebuffer &) = delete;
    PictureFramebuffer &operator=(const PictureFramebuffer &) = delete;

    unsigned handle() const { return m_framebuffer; }
    unsigned texture() const { return m_texture; }
    QSize size() const { return m_size; }

private:
    QSize m_size;
    unsigned m_texture = 0;
    unsigned m_framebuffer = 0;
};
