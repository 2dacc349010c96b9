#pragma once

// Registers the list control's classes with the component registry.
void registerListClasses();
