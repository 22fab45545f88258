/*
 * Draws one rectangle whose only lasting mark on the framebuffer is its depth. Each stamp first
 * makes sure the shader program exists, then sets the state the draw depends on, so it does not
 * rely on what was drawn before. If the program cannot be built, stamping does nothing.
 */
#include "core/media/video/depth_stamp.h"

#include "core/media/engine/player_log.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <string_view>

namespace {

// The rectangle's corners come from the vertex's number, so no vertex buffer is needed.
constexpr std::string_view vertexBody = R"(
uniform mat4 matrix;
uniform vec2 size;
void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    gl_Position = matrix * vec4(corner * size, 0.0, 1.0);
}
)";

} // namespace

bool DepthStamp::ensureProgram()
{
    // One attempt only: after a failure isLinked() stays false, so later frames skip the compile
    // and the warning.
    if (m_tried)
        return m_program.isLinked();
    m_tried = true;
    const bool core =
        QOpenGLContext::currentContext()->format().profile() == QSurfaceFormat::CoreProfile;
    const QByteArray version = core ? "#version 150\n" : "#version 130\n";
    const QByteArray fragment =
        version + (core ? "out vec4 fragColor;\nvoid main() { fragColor = vec4(0.0); }\n"
                        : "void main() { gl_FragColor = vec4(0.0); }\n");
    if (!m_program.addShaderFromSourceCode(
            QOpenGLShader::Vertex,
            version + QByteArray(vertexBody.data(), qsizetype(vertexBody.size()))) ||
        !m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) ||
        !m_program.link()) {
        qCWarning(lcPlayer).noquote() << "the video's depth program failed:" << m_program.log();
        return false;
    }
    // A core profile refuses to draw without a bound vertex array, even one with no attributes.
    m_vertexArray.create();
    return true;
}

void DepthStamp::stamp(const QMatrix4x4 &matrix, const QSizeF &rectangle, const QSize &target)
{
    if (!ensureProgram())
        return;
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    gl->glViewport(0, 0, target.width(), target.height());
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glDisable(GL_STENCIL_TEST);
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_CULL_FACE);
    // OpenGL writes depth only while the depth test is on, so the test is enabled with GL_ALWAYS,
    // which lets every fragment replace what is there.
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_ALWAYS);
    gl->glDepthMask(GL_TRUE);
    gl->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    m_program.bind();
    m_program.setUniformValue("matrix", matrix);
    m_program.setUniformValue("size", rectangle);
    const QOpenGLVertexArrayObject::Binder binder(&m_vertexArray);
    gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    m_program.release();
    // Only the colour mask is put back; the viewport, depth and other settings stay as set above.
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}
