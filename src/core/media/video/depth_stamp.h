#pragma once

#include <QMatrix4x4>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QSize>

// Writes depth, and no colour, over a rectangle into the framebuffer bound now, with the
// matrix the scene draws that rectangle with. Made and used on the render thread.
class DepthStamp
{
public:
    void stamp(const QMatrix4x4 &matrix, const QSizeF &rectangle, const QSize &target);

private:
    bool ensureProgram();

    QOpenGLShaderProgram m_program;
    QOpenGLVertexArrayObject m_vertexArray;
    bool m_tried = false;
};
