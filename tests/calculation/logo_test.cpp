// The logo on the output sheets: the picture that LogoPath or, when that is
// empty, cell CV1 of sheet "FormData" names, in the shape picLogo.
#include "calculation_host.h"

namespace calculation_test {
namespace {

using ::testing::HasSubstr;

// SetUp writes a picture file into the temporary folder and keeps its widened path in logo. It
// then types rows 3 to 30, which is enough input for the two output sheets the tests read.
class Logo : public CalculationHost {
 protected:
  void SetUp() override {
    CalculationHost::SetUp();
    logo = automation::Widen((folder.path() / "logo.png").string());
    WriteLogo(folder.path() / "logo.png");
    typeRows(30);
  }
  // Column 100 of row 1 is cell CV1.
  void setCv1(std::u16string path) {
    workbook().typeIntoCell(u"FormData", 1, 100, std::move(path));
  }
  // Dereferences the picLogo shape, so this may only be called on a sheet that has the shape.
  const excel::Picture& picture(std::u16string_view sheetName) {
    return sheet(sheetName).shape(u"picLogo")->picture;
  }
  std::u16string logo;
};

TEST_F(Logo, ThePictureCellCv1NamesGoesOnEveryOutputSheetAndIntoThePdf) {
  setCv1(logo);
  workbook().setCheckBox(u"Load Cases", u"chkPdf", true);
  expectBox(u"Load combinations generated!", kOk);
  expectBox(u"Output PDF created", kOk);
  calculate();
  EXPECT_EQ(picture(u"Out_Sheet1").path, logo);
  EXPECT_EQ(picture(u"Out_Sheet2").path, logo);
  EXPECT_TRUE(picture(u"Master").empty());
  // pdfimages -list prints one line per image, showing page and image number. The two substrings
  // require image 0 on page 1 and image 1 on page 2, one logo on each page of the exported file.
  const std::string images =
      Shell("pdfimages -list '" + (folder.path() / "LC0.pdf").string() + "'");
  EXPECT_THAT(images, HasSubstr("   1     0 image"));
  EXPECT_THAT(images, HasSubstr("   2     1 image"));
}

TEST_F(Logo, TheFileChosenOnTheFormGoesBeforeCellCv1AndCancelKeepsIt) {
  const std::u16string other = automation::Widen((folder.path() / "other.png").string());
  WriteLogo(folder.path() / "other.png");
  setCv1(other);
  // The first browse picks logo and the second is cancelled. The later calculation shows that the
  // cancel kept the first choice and that this choice wins over the other picture in CV1.
  user().chooseFile(logo).cancelFileDialog();
  library().call("BrowseLogoFile", static_cast<IDispatch*>(&projectInfoForm()));
  library().call("BrowseLogoFile", static_cast<IDispatch*>(&projectInfoForm()));
  calculateAnswering(kOk);
  EXPECT_EQ(picture(u"Out_Sheet1").path, logo);
  const excel::FileDialogSettings& picker = workbook().application().filePicker();
  EXPECT_EQ(picker.title, u"Quillmarsh Technologies");
  EXPECT_EQ(picker.initialView, 6);
  ASSERT_EQ(picker.filters.size(), 1u);
  EXPECT_EQ(picker.filters[0].first, u"Images");
  EXPECT_EQ(picker.filters[0].second, u"*.gif; *.jpg; *.jpeg; *.png");
  EXPECT_FALSE(picker.allowMultiSelect);
}

TEST_F(Logo, ThePathTakenFromCv1StaysForLaterRuns) {
  setCv1(logo);
  calculateAnswering(kOk);
  // Emptying CV1 after a run does not drop the logo, because the path read from it persists.
  setCv1(u"");
  calculateAnswering(kOk);
  EXPECT_EQ(picture(u"Out_Sheet1").path, logo);
}

TEST_F(Logo, NoPictureFileMeansNoLogoAndNoMessage) {
  // Three cases: an empty path, a missing file, and a file that is not a picture. Each run must
  // leave the shape empty and show only the one queued "generated" box.
  std::ofstream(folder.path() / "note.png") << "not a picture";
  for (const std::u16string& path :
       {std::u16string(), automation::Widen((folder.path() / "none.png").string()),
        automation::Widen((folder.path() / "note.png").string())}) {
    SCOPED_TRACE(automation::Narrow(path));
    setCv1(path);
    windows::ClearShownMessageBoxes();
    calculateAnswering(kOk);
    EXPECT_TRUE(picture(u"Out_Sheet1").empty());
    EXPECT_EQ(boxes().size(), 1u);
  }
}

// The names of the output sheets differ in case from "Out", and "outline" lacks the shape. The
// call must finish, giving the logo to each of the four sheets that have the shape.
TEST_F(Logo, EverySheetBeginningOutInAnyCaseTakesItAndOneWithoutTheShapeIsSkipped) {
  calculateAnswering(kOk);
  book().copySheet(sheet(u"Master"), nullptr, &sheet(u"LOAD COMB")).rename(u"OUTPUT notes");
  book().addSheet(u"outline");  // no shape picLogo
  book().copySheet(sheet(u"Master"), nullptr, &sheet(u"outline")).rename(u"out last");
  setCv1(logo);
  library().call("ApplyLogoToOutputSheets");
  for (const char16_t* name : {u"Out_Sheet1", u"Out_Sheet2", u"OUTPUT notes", u"out last"})
    EXPECT_EQ(picture(name).path, logo) << automation::Narrow(name);
  EXPECT_TRUE(picture(u"Master").empty());
}

// Clear empties the chosen file, CV1 and the text box, but keeps the tick and the revision field
// it enables. A later run then shows no logo.
TEST_F(Logo, ClearOnTheFormForgetsTheChosenLogoAndCv1AndKeepsTheTicks) {
  setCv1(logo);
  setFormText(u"txtCliNam", u"Client");
  setFormCheckBox(u"chkYesNo1", true);
  user().chooseFile(logo);
  projectInfoForm().control(u"cmdLogo")->click();
  projectInfoForm().control(u"cmdClr")->click();
  EXPECT_EQ(projectInfoForm().control(u"txtCliNam")->text(), u"");
  EXPECT_TRUE(projectInfoForm().control(u"chkYesNo1")->checked());
  EXPECT_TRUE(projectInfoForm().control(u"txtRevNum1")->enabled());
  EXPECT_TRUE(sheet(u"FormData").value(1, 100).isEmpty());
  calculateAnswering(kOk);
  EXPECT_TRUE(picture(u"Out_Sheet1").empty());
}

}  // namespace
}  // namespace calculation_test
