#include "velmorin_app.h"

wxIMPLEMENT_APP(app::VelmorinApp);
