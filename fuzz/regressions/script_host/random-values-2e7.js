crypto.getRandomValues({length: 2e7});
