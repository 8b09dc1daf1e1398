#pragma once
// What the VST3 factory tells hosts about Orvek: the factory information, the information
// of its one class and that class's ID. Each record is filled once per process.

#include "platform/vst3sdk/interfaces/IPluginFactory.h"

namespace OrvekVST3 {

// Fills the factory information (vendor, contact, flags); the factory copies it.
void InitFactoryInfo();
// Fills the class information from the class ID.
void InitClassInfo(const Steinberg::TUID cid);

bool FactoryInfoFilled();
bool ClassInfoFilled();
const Steinberg::PFactoryInfo& FactoryInfo();
const Steinberg::PClassInfo2& ClassInfo();

// The class ID: eight fixed bytes, then the manufacturer and the plug-in four-character
// codes, first character first.
void MakeClassID(Steinberg::TUID cid);

} // namespace OrvekVST3
