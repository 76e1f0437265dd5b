#pragma once

#include <memory>
#include <string>
#include <vector>

class CMaskData;
class MaskDocuments;

// The recipe number of a recipe name: its place among the distinct recipe names of all
// masks (each mask's recipe objects in object order, names compared without regard to
// case as the mask's own lookup does), in mask directory order; -1 when no mask uses it.
// Masks not open are opened for the walk and closed again (saved only when the walk
// changed them). Without a name list the walk ends at the first mask that uses the name;
// with one every mask is walked and the list receives all the names.
int SearchAllMasks(MaskDocuments& documents, const std::vector<std::unique_ptr<CMaskData>>& masks,
                   const std::string& projectDir, const std::string& name, std::vector<std::string>* names);
