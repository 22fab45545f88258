/*
 * Draws a texture as a transformed, faded and clipped rectangle in the middle of the scene's own
 * rendering. The program is built on the first draw and kept until release(), after which the next
 * draw builds it anew. Each draw sets the clip, blending and other state it depends on, and leaves
 * them set for the caller to deal with.
 */
#include "core/media/video/video_drawing.h"

#include "core/media/engine/player_log.h"
#include "core/media/video/video_placement.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <string_view>

namespace {

// The rectangle's corners come from the vertex's number, so no vertex buffer is needed. The
// depth stays 0: the scene draws with no depth buffer while a render node that knows none is
// in it.
constexpr std::string_view vertexBody = R"(
uniform mat4 matrix;
uniform vec2 size;
out vec2 coordinate;
void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    coordinate = corner;
    vec4 position = matrix * vec4(corner * size, 0.0, 1.0);
    gl_Position = vec4(position.xy, 0.0, position.w);
}
)";

// Premultiplied, as the scene blends; the picture itself is opaque.
constexpr std::string_view fragmentBody = R"(
uniform sampler2D picture;
uniform float opacity;
in vec2 coordinate;
void main()
{
    COLOR = vec4(texture(picture, coordinate).rgb, 1.0) * opacity;
}
)";

QByteArray source(std::string_view body)
{
    return {body.data(), qsizetype(body.size())};
}

} // namespace

bool VideoDrawing::ensureProgram()
{
    // The program is null before the first attempt and after release(); after a failed build it
    // exists but is not linked, so draws are skipped without compiling again.
    if (m_tried)
        return m_program && m_program->isLinked();
    m_tried = true;
    const bool core =
        QOpenGLContext::currentContext()->format().profile() == QSurfaceFormat::CoreProfile;
    const QByteArray version = core ? "#version 150\n" : "#version 130\n";
    // The fragment body writes to COLOR, which stands for a declared output in a core profile,
    // where gl_FragColor is not available, and for gl_FragColor otherwise.
    const QByteArray color =
        core ? "out vec4 fragColor;\n#define COLOR fragColor\n" : "#define COLOR gl_FragColor\n";
    m_program = std::make_unique<QOpenGLShaderProgram>();
    if (!m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, version + source(vertexBody)) ||
        !m_program->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                            version + color + source(fragmentBody)) ||
        !m_program->link()) {
        qCWarning(lcPlayer).noquote() << "the video's program failed:" << m_program->log();
        return false;
    }
    m_vertexArray.create();
    return true;
}

void VideoDrawing::applyClip(const VideoClip &clip)
{
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    if (clip.scissor) {
        gl->glEnable(GL_SCISSOR_TEST);
        gl->glScissor(clip.scissor->x(), clip.scissor->y(), clip.scissor->width(),
                      clip.scissor->height());
    } else {
        // A missing scissor or stencil must be turned off explicitly, or a clip left by an earlier
        // draw would cut the picture.
        gl->glDisable(GL_SCISSOR_TEST);
    }
    if (clip.stencil) {
        gl->glEnable(GL_STENCIL_TEST);
        // With a stencil value of 2, only pixels whose stencil holds exactly 2 are drawn. The zero
        // mask below keeps the scene's stencil unchanged for the nodes that follow.
        gl->glStencilFunc(GL_EQUAL, *clip.stencil, 0xff);
        gl->glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        gl->glStencilMask(0);
    } else {
        gl->glDisable(GL_STENCIL_TEST);
    }
}

void VideoDrawing::draw(unsigned texture, const VideoScene &scene)
{
    if (!ensureProgram())
        return;
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    applyClip(scene.clip);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_CULL_FACE);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (scene.opacity < 1) {
        gl->glEnable(GL_BLEND);
        // The shader has already multiplied the colour by the opacity, hence GL_ONE for the
        // source. At opacity 0.25, a channel of 0.8 over 0.4 gives 0.2 + 0.75 * 0.4 = 0.5.
        gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl->glDisable(GL_BLEND);
    }
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    m_program->bind();
    m_program->setUniformValue("matrix", scene.matrix);
    m_program->setUniformValue("size", scene.itemSize);
    m_program->setUniformValue("opacity", GLfloat(scene.opacity));
    m_program->setUniformValue("picture", 0);
    {
        const QOpenGLVertexArrayObject::Binder binder(&m_vertexArray);
        // Vertex numbers 0 to 3 become the corners (0,0), (1,0), (0,1) and (1,1), an order in
        // which a strip covers the rectangle with two triangles.
        gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    m_program->release();
}

void VideoDrawing::release()
{
    m_vertexArray.destroy();
    m_program.reset();
    // Without this, ensureProgram() would find no program and report failure from then on.
    m_tried = false;
}
