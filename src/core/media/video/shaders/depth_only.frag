#version 440

// Never reaches the screen: the material turns colour writes off.
layout(location = 0) out vec4 fragColor;

void main()
{
    fragColor = vec4(0.0);
}
