// Which installed face a font request gets, through fontconfig: Windows face
// names (Japanese ones included) mapped to installed faces of the same kind,
// anything unknown to the default Japanese face.
#pragma once

#include <string>
#include <vector>

namespace kgr::platform {

struct FaceChoice {
    std::string file;
    int index = 0;       // face in a collection file
    std::string family;  // UTF-8, as installed
};

// The family a request for the face name (Shift-JIS bytes) gets: the name
// itself when it is installed, else its Japanese stand-in, else the default.
// Returns false only when no face at all is installed.
bool ResolveFace(const std::string& faceNameShiftJis, int weight, bool italic, int pitchAndFamily, FaceChoice* out);

// Faces asked for the characters the chosen face lacks, in order.
const std::vector<FaceChoice>& FallbackFaces();

// Lower-case ASCII, full-width ASCII and the ideographic space folded to
// ASCII, a leading '@' (vertical variant) and surrounding blanks dropped.
std::string NormalizeFaceName(const std::string& utf8);

}  // namespace kgr::platform
