// Installs the text model's own embedded objects: date fields (0xFF61), pictures (0xFF63)
// and hyperlinks (0xFF65) become classes of the element factory. SetUpControl calls it;
// before that the factory makes no element of these codes and records that hold one
// cannot be read.
#pragma once

void InstallTextObjectClasses();
// Takes the three classes out of the factory again.
void RemoveTextObjectClasses();
