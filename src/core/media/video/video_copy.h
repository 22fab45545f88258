#pragma once

struct VideoCopy;
class PictureFramebuffer;

// The straight way of showing the picture: its pixels copied into the framebuffer bound for
// drawing, within a render node's turn of the scene's render pass.
void copyVideo(const PictureFramebuffer &picture, const VideoCopy &copy);
