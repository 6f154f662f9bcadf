// geometry.cpp: the program-wide hull geometry records of the file being read.
#include "config/geometry.hpp"

namespace zeview::config {

StructuredGeometry& structured_geometry() {
    static StructuredGeometry g;
    return g;
}

UnstructuredGeometry& unstructured_geometry() {
    static UnstructuredGeometry g;
    return g;
}

}  // namespace zeview::config
