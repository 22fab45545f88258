# Files built into the program's resources, one list per folder (licences and notes stay out).
set(QUORVEL_ASSET_FILES "")
quorvel_asset_folder(assets/fonts
    MaterialIcons-Regular.ttf
    bahjiii-bold.ttf
    bahjiii.ttf
)
quorvel_asset_folder(assets/images
    card-shadow.png
    login-bg.png
    logo.png
    register-bg.png
    veldra.png
)
quorvel_asset_folder(assets/json
    error.json
    loading.json
    success.json
)
quorvel_asset_folder(assets/translations
    ar-EG.json
    en-US.json
)
