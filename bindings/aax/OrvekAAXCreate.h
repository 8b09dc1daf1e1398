#pragma once
// Instance creation of the AAX deliverable.

class AAX_IEffectGUI;
class AAX_IEffectParameters;
class Orvek;

// Host thread, any number at once: a new plug-in object under the instance-creation lock,
// or null when it cannot be made.
Orvek* CreatePluginInstance() noexcept;

// Creation routine 0: the new object's effect-parameters interface, or null.
AAX_IEffectParameters* OrvekCreateEffectParameters();
// Creation routine 1: a new GUI object, or null.
AAX_IEffectGUI* OrvekCreateEffectGUI();
