#pragma once

#include <string>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/app/ui/TabbedLineDelegate.h"
#include "designer/objects/RecipeSheetRules.h"

class CVfRecipe;
class QListWidget;
class QPushButton;

// The tag page of the recipe sheet: the recipe's tags in their order within a data record
// beside the tags that can be added, and the recipe's information.
class CRecipeBlockPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CRecipeBlockPage(QWidget* parent = nullptr);

    // The record and the general page's working name and record count, which the count
    // check and the information show.
    void SetRecord(CVfRecipe* record, const std::string* recipeName, const int* records);

    void OnSetActive() override;
    void OnOK() override;

    // Button 1358 or a double click in the available tags.
    void OnAdd();
    // Button 1359 or a double click in the recipe's tags.
    void OnRemove();
    // Button 1840.
    void OnInformation();
    // The information lines the viewer shows.
    std::vector<std::string> InformationLines() const;

    QListWidget* RecipeList() const { return m_recipeList; }
    QListWidget* AvailableList() const { return m_availableList; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* RemoveButton() const { return m_remove; }
    const RecipeRules::RecipeTagLists& Lists() const { return m_lists; }

private:
    TabLayout TypeColumn(const QFontMetrics& metrics) const;
    void ShowLists();
    void TakeSelections();
    void EnableButtons();

    CVfRecipe* m_record = nullptr;
    const std::string* m_recipeName = nullptr;
    const int* m_records = nullptr;
    bool m_initialised = false;
    RecipeRules::RecipeTagLists m_lists;

    QListWidget* m_recipeList;
    QListWidget* m_availableList;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_information;
};
