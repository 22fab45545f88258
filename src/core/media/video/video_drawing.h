#pragma once

#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

#include <memory>

struct VideoClip;
struct VideoScene;

// The general way of showing the picture: its texture drawn over the item's rectangle through
// the scene's transform, faded by the item's opacity and clipped as the scene clips, within a
// render node's turn of the scene's render pass. Made and used on the render thread.
class VideoDrawing
{
public:
    // `texture` holds the picture's top row first.
    void draw(unsigned texture, const VideoScene &scene);
    // Frees the program while its context is current; the next draw makes it again.
    void release();

private:
    bool ensureProgram();
    static void applyClip(const VideoClip &clip);

    std::unique_ptr<QOpenGLShaderProgram> m_program;
    QOpenGLVertexArrayObject m_vertexArray;
    bool m_tried = false;
};
