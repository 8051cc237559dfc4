// The scanner's two services: the reading-ring recognition and somebody else's book lookup by ISBN.
#pragma once

namespace sandbox {

class Feature;
void addScanning(Feature &feature);

} // namespace sandbox
