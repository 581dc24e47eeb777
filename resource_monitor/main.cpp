// Gaugit: free memory and resources, and how they changed since the last paint.
#include "resource_monitor/qt/gaugit_app.h"

int main(int argc, char** argv) {
    gaugit::GaugitApp app(argc, argv);
    return app.Run();
}
