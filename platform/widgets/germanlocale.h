#pragma once
// German for everything that Qt formats by itself: numbers and dates of the default locale, the
// type names of files, and the size and date columns of Qt's own file chooser, which formats
// them with the system's locale (English on most systems) instead of the default one.
namespace vk {

// Every program with windows calls it once its application object is made.
void useGermanLocale();

} // namespace vk
