// Carries the rasters made at build time (see CMakeLists.txt); linking it is all it takes.
