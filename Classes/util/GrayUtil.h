#pragma once

namespace eng {
class Node;
}

/// Greys a picture: gives a node with a texture a shader program that draws
/// every texel as its luminance with its own alpha, ignoring the node's
/// colour and opacity. Static operations only; main thread only.
class GrayUtil {
public:
    /// The fragment stage of the grey program.
    static const char* const kGrayFragmentShader;

    /// Gives `node` a new grey program (a program of its own: nothing is
    /// shared between nodes). A node without a picture is left as it is
    /// (logged).
    static void createGray(eng::Node* node);
};
