#pragma once

// Registers every class of the component library with the component registry (the list
// registers its own).
void registerControlClasses();
