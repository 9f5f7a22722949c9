#pragma once

namespace eng {

class LoaderLibrary;

/// Adds the loaders of the engine's own node classes to `library`.
void addBuiltinLoaders(LoaderLibrary& library);

}  // namespace eng
