#pragma once

class CVantrelDoc;
class QPainter;
struct MaskPrintPage;

// The windows of the mask editor: frames and views that show mask documents. The document
// manager works without them (walks over closed masks need none); showing a mask needs them.
class MaskWindows {
public:
    virtual ~MaskWindows() = default;
    // Shows the document in a new frame; false when no frame could be made.
    virtual bool ShowMask(CVantrelDoc& document) = 0;
    // Brings the frame of a shown document to the front.
    virtual void ActivateMask(CVantrelDoc& document) = 0;
    // Closes the frames of a document that is about to be closed.
    virtual void CloseMask(CVantrelDoc& document) = 0;
    // Redraws the views of the document; with rescale they take the mask size at the zoom first.
    virtual void UpdateViews(CVantrelDoc& document, bool rescale) = 0;
    // The document of the active frame; nullptr when none is active.
    virtual CVantrelDoc* ActiveDocument() const = 0;
    // Prints the document through the view of its first frame on the application's
    // printer, a document opened without a window through a view that is never shown;
    // false when nothing was printed.
    virtual bool PrintDirect(CVantrelDoc& document)
    {
        (void)document;
        return false;
    }
    // Draws the document's printout (the mask and its footer) on the page of a document
    // that is printing now, from the painter's origin, as PrintDirect would print it;
    // false when nothing was drawn.
    virtual bool PrintOnPage(CVantrelDoc& document, QPainter& painter, const MaskPrintPage& page)
    {
        (void)document;
        (void)painter;
        (void)page;
        return false;
    }
};
