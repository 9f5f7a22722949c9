#pragma once

namespace eng {

class Layer;

/// Where layers register for touches. The touch dispatcher installs itself
/// here; a layer registers while it is running and touch-enabled (when it
/// enters, before its children enter) and unregisters when it exits or
/// turns touch off. Process-wide, not owned (the installer outlives its
/// installation). Main thread only.
class TouchRegistrar {
public:
    virtual ~TouchRegistrar() = default;
    /// Registers `layer` by its touch mode, priority and swallow flag.
    virtual void registerLayer(Layer& layer) = 0;
    virtual void unregisterLayer(Layer& layer) = 0;
    /// The registered `layer` changed its priority: by default it registers
    /// anew, which puts it first among handlers of its new priority.
    virtual void changePriority(Layer& layer)
    {
        unregisterLayer(layer);
        registerLayer(layer);
    }

    /// The installed registrar, or null while none is installed.
    static TouchRegistrar* installed();
    /// Installs `registrar` (null uninstalls).
    static void install(TouchRegistrar* registrar);
};

}  // namespace eng
