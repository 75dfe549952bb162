/*
 * Expands to the program's entry point, which creates and runs VelmorinApp.
 */
#include "velmorin_app.h"

wxIMPLEMENT_APP(VelmorinApp);
